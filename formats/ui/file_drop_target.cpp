/*
 * Receives OLE drops and passes them to a handler as a list of file names or as one decoded record
 * text. offerOf decides which of the two a data object offers. DragEnter keeps its answer in
 * entered_ for the DragOver calls, which get no data object, while Drop asks again on the object
 * it is given. The target is reference counted from 0, so its creator must call AddRef before
 * handing it out.
 */
#include "formats/ui/file_drop_target.h"

#include "formats/import_text.h"
#include "formats/intake_guard.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/win32/win32_platform.h"

#include <shellapi.h>
#include <shlobj.h>

namespace {

constexpr int kTextReadFileTitle = 11606;
constexpr int kTextContentsTooLarge = 18507;

// The format number is assigned at run time, so it is registered on first use and then kept.
CLIPFORMAT fileContentsFormat()
{
    static const CLIPFORMAT format = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(CFSTR_FILECONTENTS));
    return format;
}

// Index -1 asks for the data as a whole, while the 0 in contentsFormat asks for the first dragged
// item only.
FORMATETC fileListFormat() { return {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }
FORMATETC contentsFormat() { return {fileContentsFormat(), nullptr, DVASPECT_CONTENT, 0, TYMED_ISTREAM}; }

}  // namespace

// Copies the names and leaves the drop data to the caller, who has to free it. DragQueryFileW
// reports a length without the terminating zero: a name of 8 characters gets a buffer of 9 and is
// cut back to 8. Empty names are left out.
std::vector<std::wstring> droppedFileNames(HDROP drop)
{
    std::vector<std::wstring> names;
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = DragQueryFileW(drop, i, nullptr, 0);
        std::wstring name(length + 1, L'\0');
        DragQueryFileW(drop, i, name.data(), length + 1);
        name.resize(length);
        if (!name.empty()) names.push_back(std::move(name));
    }
    return names;
}

CFileDropTarget::CFileDropTarget(DropListHandler handler) : handler_(std::move(handler)) {}

HRESULT STDMETHODCALLTYPE CFileDropTarget::QueryInterface(REFIID riid, void** object)
{
    if (!object) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropTarget)) {
        AddRef();
        *object = static_cast<IDropTarget*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE CFileDropTarget::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&refCount_)); }

ULONG STDMETHODCALLTYPE CFileDropTarget::Release()
{
    // The count is kept in a local because the member is gone once the object has deleted itself.
    const LONG count = InterlockedDecrement(&refCount_);
    if (count == 0) delete this;
    return static_cast<ULONG>(count);
}

CFileDropTarget::Offer CFileDropTarget::offerOf(IDataObject* data)
{
    if (!data) return Offer::None;
    FORMATETC list = fileListFormat();
    if (data->QueryGetData(&list) == S_OK) return Offer::FileList;
    FORMATETC contents = contentsFormat();
    if (data->QueryGetData(&contents) == S_OK) return Offer::Contents;
    return Offer::None;
}

// Always a copy: no source may delete what it dragged here.
HRESULT STDMETHODCALLTYPE CFileDropTarget::DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect)
{
    entered_ = offerOf(data);
    if (effect) *effect = entered_ == Offer::None ? DROPEFFECT_NONE : DROPEFFECT_COPY;
    return entered_ == Offer::None ? S_FALSE : S_OK;
}

HRESULT STDMETHODCALLTYPE CFileDropTarget::DragOver(DWORD, POINTL, DWORD* effect)
{
    if (effect) *effect = entered_ == Offer::None ? DROPEFFECT_NONE : DROPEFFECT_COPY;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CFileDropTarget::DragLeave()
{
    entered_ = Offer::None;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CFileDropTarget::Drop(IDataObject* data, DWORD, POINTL, DWORD* effect)
{
    const Offer offer = offerOf(data);
    entered_ = Offer::None;
    // An import or settings dialog is open: nothing starts inside it.
    if (offer == Offer::None || intakeBlocked()) {
        // The beep marks a drop that would have been taken at another time; unsupported data is
        // refused silently.
        if (offer != Offer::None) MessageBeep(MB_ICONEXCLAMATION);
        if (effect) *effect = DROPEFFECT_NONE;
        return S_FALSE;
    }
    const bool taken = offer == Offer::FileList ? dropFileList(data) : dropContents(data);
    // Taken means that the data was handed over. The handler returns nothing, so a later import
    // failure does not change the effect reported to the source.
    if (effect) *effect = taken ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    return S_OK;
}

bool CFileDropTarget::dropFileList(IDataObject* data)
{
    FORMATETC format = fileListFormat();
    STGMEDIUM medium = {};
    if (data->GetData(&format, &medium) != S_OK) return false;
    std::vector<std::wstring> names;
    if (auto* drop = static_cast<HDROP>(GlobalLock(medium.hGlobal))) {
        names = droppedFileNames(drop);
        GlobalUnlock(medium.hGlobal);
    }
    // The names are copies by now, so the medium can be released before the handler starts an
    // import.
    ReleaseStgMedium(&medium);
    if (names.empty()) return false;
    // The pointers refer to the strings in names, which must stay unchanged until the handler
    // returns.
    std::vector<const wchar_t*> pointers;
    for (const std::wstring& n : names) pointers.push_back(n.c_str());
    if (handler_) handler_(pointers.data(), static_cast<int>(pointers.size()));
    return true;
}

bool CFileDropTarget::dropContents(IDataObject* data)
{
    FORMATETC format = contentsFormat();
    STGMEDIUM medium = {};
    if (data->GetData(&format, &medium) != S_OK) return false;
    std::string bytes(kDropContentsLimit, '\0');
    ULONG total = 0;
    bool more = false;
    if (medium.tymed == TYMED_ISTREAM && medium.pstm) {
        // A stream may deliver fewer bytes than asked for, so reading goes on behind what has
        // arrived until nothing more comes or the buffer is full.
        while (total < kDropContentsLimit) {
            ULONG read = 0;
            const HRESULT hr = medium.pstm->Read(bytes.data() + total, kDropContentsLimit - total, &read);
            if (FAILED(hr) || read == 0) break;
            total += read;
        }
        // Contents cut at the buffer would pass for a whole record: refuse them.
        char probe = 0;
        ULONG extra = 0;
        // Only a full buffer needs the probe. A stream of exactly 131070 bytes has nothing left
        // and is accepted; at 131071 the probe gets one byte and the contents are refused.
        more = total == kDropContentsLimit && SUCCEEDED(medium.pstm->Read(&probe, 1, &extra)) && extra > 0;
    }
    ReleaseStgMedium(&medium);
    if (more) {
        showNotice(loadTextCopy(kTextContentsTooLarge), loadTextCopy(kTextReadFileTitle));
        return false;
    }
    // Cuts off the unused zeros, so only bytes that were read get decoded.
    bytes.resize(total);
    // Kept in a named variable because the array passed to the handler points into it.
    const std::wstring text = toWide(decodeDroppedContents(bytes));
    const wchar_t* one[] = {text.c_str()};
    if (handler_) handler_(one, 0);
    return true;
}
