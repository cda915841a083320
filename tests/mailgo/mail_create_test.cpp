/*
 * Checks how a mail draft becomes a mailto link, a saved text and a set of enabled buttons. A
 * draft's body carries its line ends as %0d%0a, and it is decoded before the link or the saved
 * text is built from it. Dates are passed in, so the proposed file name and the heading come out
 * the same on each run.
 */
#include "mailgo/mail_create.h"
#include "mailgo/mailto_link.h"
#include "platform/host/host_platform.h"

#include <gtest/gtest.h>

namespace {

TEST(MailCreate, BodyLineEndsAreDecodedAndOtherEscapesKept)
{
    // Just %0d and %0a are decoded, in either case. Other escapes such as %41, and a percent sign
    // cut short, stay as typed.
    EXPECT_EQ(decodeMailBody(u"a%0d%0ab%0D%0A%0x%41%"), u"a\r\nb\r\n%0x%41%");
    EXPECT_EQ(decodeMailBody(u"%0"), u"%0");
}

TEST(MailCreate, ManualButtonsOnlyWithoutAutomaticCreation)
{
    const MAIL_DRAFT withBody{u"a@b", u"s", u"x"};
    const MAIL_DRAFT noBody{u"a@b", u"s", u""};
    // The buttons for working by hand depend on the automatic setting, while copying needs a body
    // to copy.
    EXPECT_TRUE(mailCreateControls(false, withBody).manualGroup);
    EXPECT_FALSE(mailCreateControls(true, withBody).manualGroup);
    EXPECT_TRUE(mailCreateControls(true, withBody).copyBody);
    EXPECT_FALSE(mailCreateControls(false, noBody).copyBody);
}

TEST(MailCreate, TheLinkCarriesTheBodyOrThePasteLine)
{
    const MAIL_DRAFT draft{u"support@morivo.example", u"件名", u"一行目%0d%0a二行目"};
    // Decoding comes before the encoding; otherwise the percent sign of %0d would be encoded
    // itself and the reader would see it as text. With 1 instead of 0 the link holds a line asking
    // the user to paste the body.
    EXPECT_EQ(mailCreateLink(draft, 0), buildMailtoLink(draft.address, draft.subject,
                                                        percentEncodeMailto(u"一行目\r\n二行目")));
    EXPECT_EQ(mailCreateLink(draft, 1),
              buildMailtoLink(draft.address, draft.subject,
                              percentEncodeMailto(u"<<この行を削除してから、貼り付け操作をして下さい。"
                                                  u"メール本文が組み込まれます。>>")));
}

TEST(MailCreate, SavedTextAndItsProposedName)
{
    const DATE_TIME t{2026, 3, 4, 5, 6, 7};
    // The name uses month, day, hour and minute with two digits each: 03, 04, 05, 06. Year and
    // seconds are left out, so two mails saved in the same minute get the same proposal.
    EXPECT_EQ(mailSaveFileName(t), u"メール-03040506");
    const MAIL_DRAFT draft{u"a@b.example", u"件名", u"本文%0d%0a続き"};
    EXPECT_EQ(savedMailText(t, draft), u"メール作成記録：2026年3月4日　5：6：7\r\n\r\nメール送信先：\r\na@b.example\r\n\r\n"
                                       u"見出し：\r\n件名\r\n\r\n本文：\r\n本文\r\n続き\r\n");
}

TEST(MailCreate, SupportInquiryNamesTheProduct)
{
    const MAIL_DRAFT d = supportInquiry(u"s@x");
    // The body is still in its encoded form here. Product name and build are compared literally,
    // so this text has to follow when they change.
    EXPECT_EQ(d.body, u"お問い合わせ%0d%0a%0d%0a製品名：　Morivo　V2.2.3, Build1036%0d%0a%0d%0a問い合わせ内容：%0d%0a%0d%0a");
}

}  // namespace
