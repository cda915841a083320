// CFileDropTarget: the OLE drop target of the drop-receive window. Takes the shell's
// file list first, else the contents of one dragged item ("FileContents", as mail
// programs offer attachments), and hands them to its list handler.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <windows.h>
#include <ole2.h>
#include <shellapi.h>

// Names and their count; a count of 0 means one record text, not file names.
using DropListHandler = std::function<void(const wchar_t* const* strings, int count)>;

// Dropped contents are read up to this many bytes, so a terminating zero always fits
// in the 65536-character buffer.
constexpr ULONG kDropContentsLimit = 131070;

class CFileDropTarget : public IDropTarget {
public:
    explicit CFileDropTarget(DropListHandler handler);
    virtual ~CFileDropTarget() = default;
    CFileDropTarget(const CFileDropTarget&) = delete;
    CFileDropTarget& operator=(const CFileDropTarget&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL at, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL at, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL at, DWORD* effect) override;

private:
    enum class Offer { None, FileList, Contents };
    static Offer offerOf(IDataObject* data);
    bool dropFileList(IDataObject* data);
    bool dropContents(IDataObject* data);

    LONG refCount_ = 0;
    DropListHandler handler_;
    Offer entered_ = Offer::None;
};

// The names of a shell file list (a drop or CF_HDROP data).
std::vector<std::wstring> droppedFileNames(HDROP drop);
