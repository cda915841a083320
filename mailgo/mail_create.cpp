/*
 * Prepares the texts of the mail-create dialog from a MAIL_DRAFT whose body holds its line ends as
 * "%0d%0a". The body is decoded for saving and for the link, where it is then encoded again as a
 * whole. When the link cannot hold the body, or paste guidance is 1, a marker line takes its
 * place.
 */
#include "mailgo/mail_create.h"

#include "mailgo/mailto_link.h"
#include "platform/format.h"

namespace {

constexpr char16_t kPasteMarker[] =
    u"<<この行を削除してから、貼り付け操作をして下さい。メール本文が組み込まれます。>>";
constexpr char16_t kProductVersion[] = u"2.2.3";
constexpr int kProductBuild = 1036;

// Each piece of the saved text is formatted within this many characters.
constexpr size_t kPieceLimit = 1023;

std::u16string piece(std::u16string text)
{
    if (text.size() > kPieceLimit) text.resize(kPieceLimit);
    return text;
}

}  // namespace

MAIL_CREATE_CONTROLS mailCreateControls(bool autoCreate, const MAIL_DRAFT& draft)
{
    return {!autoCreate, !draft.body.empty()};
}

std::u16string decodeMailBody(std::u16string_view body)
{
    std::u16string out;
    for (size_t i = 0; i < body.size(); ++i) {
        // A "%0" cut off at the end fails the length test and is copied as it stands. "%0d%0a"
        // gives CR and LF, while "%41" stays.
        if (body[i] == u'%' && i + 2 < body.size() && body[i + 1] == u'0') {
            const char16_t c = body[i + 2];
            if (c == u'd' || c == u'D' || c == u'a' || c == u'A') {
                out += (c == u'd' || c == u'D') ? u'\r' : u'\n';
                i += 2;
                continue;
            }
        }
        out += body[i];
    }
    return out;
}

std::u16string mailCreateLink(const MAIL_DRAFT& draft, int pasteGuidance)
{
    // Decoded first, so that the encoder is given real line ends and not the text "%0d".
    const std::u16string body = pasteGuidance == 1 ? std::u16string(kPasteMarker) : decodeMailBody(draft.body);
    std::u16string link = buildMailtoLink(draft.address, draft.subject, percentEncodeMailto(body));
    // A body too long for a link stays for pasting.
    if (link.empty()) link = buildMailtoLink(draft.address, draft.subject, percentEncodeMailto(kPasteMarker));
    return link;
}

std::u16string mailSaveFileName(const DATE_TIME& t)
{
    return formatText(u"メール-%02d%02d%02d%02d", t.month, t.day, t.hour, t.minute);
}

std::u16string savedMailText(const DATE_TIME& t, const MAIL_DRAFT& draft)
{
    std::u16string text = piece(formatText(u"メール作成記録：%d年%d月%d日　%d：%d：%d\r\n\r\n", t.year, t.month, t.day,
                                           t.hour, t.minute, t.second));
    text += piece(formatText(u"メール送信先：\r\n%s\r\n\r\n", draft.address));
    text += piece(formatText(u"見出し：\r\n%s\r\n\r\n", draft.subject));
    text += u"本文：\r\n";
    // The body does not go through piece, so a long one is saved whole.
    text += decodeMailBody(draft.body);
    text += u"\r\n";
    return text;
}

MAIL_DRAFT supportInquiry(const std::u16string& supportAddress)
{
    MAIL_DRAFT draft;
    draft.address = supportAddress;
    draft.subject = u"Morivoについてのお問い合わせ";
    draft.body = u"お問い合わせ%0d%0a%0d%0a";
    // The doubled percent signs leave "%0d%0a" in the formatted text; the literals around this
    // line are not formatted and have single ones.
    draft.body += formatText(u"製品名：　Morivo　V%s, Build%d%%0d%%0a%%0d%%0a", kProductVersion, kProductBuild);
    draft.body += u"問い合わせ内容：%0d%0a%0d%0a";
    return draft;
}
