// Printing a game from the main window: dialog 157 answered by its controls, the job
// written by the PostScript printer driver to a file, and the page drawn on a memory
// image to see the stones.
#include "app/app_state.h"
#include "app/main_window.h"
#include "app/printing/print_command.h"
#include "app/printing/print_page.h"
#include "board/ui/igo_board.h"
#include "gui_support.h"
#include "platform/texts.h"
#include "platform/win32/modal_dialog.h"
#include "platform/win32/win32_platform.h"
#include "png_writer.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <winspool.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

constexpr wchar_t kPrinterName[] = L"Morivo Test PostScript";

// A PostScript printer on FILE:, with the generic description that comes with the driver.
bool installPostScriptPrinter()
{
    static bool installed = false;
    if (installed) return true;
    // Opened as data only: the description is read from its resources and none of its code runs.
    HMODULE spool = LoadLibraryExW(L"winspool.drv", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!spool) return false;
    HRSRC found = nullptr;
    // The callback stops at the first PPDFILE resource by returning FALSE, so success is read from
    // found, not from the return value of the call.
    EnumResourceNamesW(
        spool, L"PPDFILE",
        [](HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR out) -> BOOL {
            *reinterpret_cast<HRSRC*>(out) = FindResourceW(module, name, type);
            return FALSE;
        },
        reinterpret_cast<LONG_PTR>(&found));
    if (!found) return false;
    const char* data = static_cast<const char*>(LockResource(LoadResource(spool, found)));
    const std::string all(data, SizeofResource(spool, found));
    // Bytes in front of the header are skipped and the text ends at the first NUL. Without a NUL,
    // find gives npos and the length is still larger than what is left, so substr takes the rest.
    const size_t start = all.find("*PPD-Adobe");
    if (start == std::string::npos) return false;
    const std::string ppd = all.substr(start, all.find('\0', start) - start);
    // CreateDirectoryW makes one level at a time, so the parent comes first. It fails for a folder
    // that exists already, which does no harm.
    CreateDirectoryW(L"C:\\windows\\system32\\spool\\drivers\\x64", nullptr);
    CreateDirectoryW(L"C:\\windows\\system32\\spool\\drivers\\x64\\3", nullptr);
    // The temporary stream is closed at the end of the statement, so the description is on disk
    // before the driver that names it is registered.
    std::ofstream(std::filesystem::path(L"C:\\windows\\system32\\spool\\drivers\\x64\\3\\generic.ppd"),
                  std::ios::binary)
        << ppd;

    DRIVER_INFO_3W driver = {};
    driver.cVersion = 3;
    driver.pName = const_cast<wchar_t*>(L"Wine PostScript Driver");
    driver.pDriverPath = const_cast<wchar_t*>(L"wineps.drv");
    driver.pConfigFile = const_cast<wchar_t*>(L"wineps.drv");
    driver.pDataFile = const_cast<wchar_t*>(L"generic.ppd");
    AddPrinterDriverExW(nullptr, 3, reinterpret_cast<BYTE*>(&driver), APD_COPY_NEW_FILES);
    PRINTER_INFO_2W printer = {};
    printer.pPrinterName = const_cast<wchar_t*>(kPrinterName);
    printer.pPortName = const_cast<wchar_t*>(L"FILE:");
    printer.pDriverName = const_cast<wchar_t*>(L"Wine PostScript Driver");
    printer.pPrintProcessor = const_cast<wchar_t*>(L"WinPrint");
    printer.pDatatype = const_cast<wchar_t*>(L"RAW");
    // A printer of this name left by an earlier run gives no handle here; testPrinter still finds
    // it by its name.
    if (HANDLE h = AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&printer))) ClosePrinter(h);
    installed = true;
    return true;
}

HDC testPrinter(HWND) { return CreateDCW(L"WINSPOOL", kPrinterName, nullptr, nullptr); }
HDC noPrinter(HWND) { return nullptr; }

// Dialogs run modeless; the script answers them and says what they returned.
std::function<INT_PTR(HWND dialog, int id)> g_script;

// Put into g_dialogBox in place of a modal call. The result comes from the script, not from the
// dialog procedure, so a script has to return the id of the button it clicked. Without a script
// the dialog counts as cancelled; one that cannot be created gives -1.
INT_PTR scriptedDialog(HINSTANCE module, int id, HWND owner, DLGPROC procedure, LPARAM param)
{
    HWND dialog = CreateDialogParamW(module, MAKEINTRESOURCEW(id), owner, procedure, param);
    if (!dialog) return -1;
    ShowWindow(dialog, SW_SHOW);
    const INT_PTR result = g_script ? g_script(dialog, id) : IDCANCEL;
    DestroyWindow(dialog);
    return result;
}

// Sent, not posted: the dialog has handled the click when this returns, so a script can read the
// effect on the next line.
void click(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
bool enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

// Read in binary, so the bytes stay as written. A missing file gives an empty string, which the
// print test takes as nothing printed.
std::string fileText(const std::wstring& path)
{
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

size_t count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Gives each test a real main window with a played game and an output path, and sends dialogs
// through scriptedDialog. GoogleTest calls TearDown even when an ASSERT in SetUp fails, which is
// why the previous hook is saved before the first of them and the window is checked before it is
// destroyed.
class PrintGui : public testing::Test {
protected:
    void SetUp() override
    {
        resetFakeShell();
        previousDialog_ = g_dialogBox;
        g_dialogBox = scriptedDialog;
        ASSERT_TRUE(registerMainWindowClass(GetModuleHandleW(nullptr)));
        window = createMainWindow(GetModuleHandleW(nullptr), SW_SHOWNORMAL);
        ASSERT_NE(window, nullptr);
        pumpMessagesFor(200);
        board = app().board;
        ASSERT_NE(board, nullptr);
        // A short game with a capture: Black takes the white stone at ba with move 5.
        for (const char* m : {"bb", "ba", "aa", "dd", "ca"}) {
            // Letters count from a, so ca is column 2, row 0. White at ba on the edge has three
            // neighbours, bb, aa and ca, and move 5 takes the last.
            ASSERT_TRUE(board->playMove(m[0] - 'a', m[1] - 'a')) << m;
        }
        game = board->shell.currentGame(true);
        ASSERT_NE(game, nullptr);
        game->gameName = u"Cup Final";
        game->startDate = {2024, 5, 6};
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        output = std::wstring(temp) + L"morivo_print.ps";
        // A file left over from another run would pass for output of this one.
        DeleteFileW(output.c_str());
    }
    void TearDown() override
    {
        // Cleared first: the script may hold references to locals of the finished test.
        g_script = nullptr;
        g_dialogBox = previousDialog_;
        g_printDialog = noPrinter;
        g_printOutputPath.clear();
        if (IsWindow(window)) DestroyWindow(window);
        drainMessages();
        DeleteFileW(output.c_str());
    }

    HWND window = nullptr;
    CIgoBoard* board = nullptr;
    GAME_ID_INFO* game = nullptr;
    std::wstring output;
    DialogBoxFn previousDialog_ = nullptr;
};

}  // namespace

TEST_F(PrintGui, OnePageWithTheGameGoesToThePrinter)
{
    ASSERT_TRUE(installPostScriptPrinter());
    g_printDialog = testPrinter;
    g_printOutputPath = output;
    int dialogs = 0;
    g_script = [&](HWND dialog, int id) -> INT_PTR {
        ++dialogs;
        EXPECT_EQ(id, IDD_PRINT_OPTIONS);
        EXPECT_EQ(windowText(dialog), L"印刷形式の選択");
        // The number and distance fields follow their check boxes.
        EXPECT_FALSE(enabled(dialog, IDC_PRINT_FIRST_NUMBER));
        click(dialog, IDC_PRINT_NUMBERS);
        EXPECT_TRUE(enabled(dialog, IDC_PRINT_FIRST_NUMBER));
        EXPECT_FALSE(enabled(dialog, IDC_PRINT_DISTANCE));
        click(dialog, IDC_PRINT_DISTANT_MOVES);
        EXPECT_TRUE(enabled(dialog, IDC_PRINT_DISTANCE));
        EXPECT_FALSE(saveScreenshot(dialog, L"print_options_157").empty());
        click(dialog, IDOK);
        return IDOK;
    };
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDM_PRINT, 0), 0);
    pumpMessagesFor(200);
    EXPECT_EQ(dialogs, 1);
    const std::string ps = fileText(output);
    ASSERT_FALSE(ps.empty()) << "nothing was printed";
    EXPECT_EQ(ps.rfind("%!PS", 0), 0u);
    // The colon matters: it keeps %%Pages: from being counted.
    EXPECT_EQ(count(ps, "%%Page:"), 1u);
}

TEST_F(PrintGui, CancellingTheOptionsPrintsNothing)
{
    // With a printer in place, the missing file below speaks for the cancelling and not for the
    // lack of a printer.
    ASSERT_TRUE(installPostScriptPrinter());
    g_printDialog = testPrinter;
    g_printOutputPath = output;
    g_script = [](HWND dialog, int) -> INT_PTR {
        click(dialog, IDCANCEL);
        return IDCANCEL;
    };
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDM_PRINT, 0), 0);
    pumpMessagesFor(100);
    EXPECT_EQ(GetFileAttributesW(output.c_str()), INVALID_FILE_ATTRIBUTES);
}

// The page drawn on a memory image as on paper: black and white stones where the
// plan puts them, the captured stone gone, the header lines under the diagram.
TEST_F(PrintGui, TheDrawnPageShowsTheStonesAndTheLines)
{
    const int width = 1000;
    const int height = 1414;
    BITMAPINFO info = {};
    // The negative height puts the top row first, which both the index y * width + x below and
    // writePng count on.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP image = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, image);
    RECT all{0, 0, width, height};
    // The new image is all zero, that is black, and the dark checks would pass on it without a
    // stone drawn.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));

    PRINT_OPTIONS options;
    options.moveNumbers = true;
    const std::wstring face = toWide(loadTextCopy(10001));
    // Texts are measured with the same context and face that draw them, so the planned places fit
    // the drawn widths.
    const PRINT_PLAN plan = planPrintPage(*board, *game, board->shell.members, options, {width, height, 120},
                                          [dc, &face](const std::u16string& text, int h, bool bold) {
                                              return measurePrintText(dc, face, text, h, bold);
                                          });
    drawPrintPage(dc, plan, face);
    // GDI may hold back drawing calls; they have to be finished before the bits are read directly.
    GdiFlush();
    const auto* pixels = static_cast<const uint32_t*>(bits);
    auto luminance = [&](int x, int y) {
        const uint32_t p = pixels[y * width + x];
        return (((p >> 16) & 0xFF) * 299 + ((p >> 8) & 0xFF) * 587 + (p & 0xFF) * 114) / 1000;
    };
    // Off the centre, where no number is drawn; a white stone shows by its outline.
    const int off = static_cast<int>(plan.cell * 0.3f);
    // With a cell of 50, off is 15 and radius 24, just inside the half cell of 25.
    const int radius = static_cast<int>(plan.cell * 0.48f);
    auto darkestNear = [&](int x, int y) {
        uint32_t lowest = 255;
        for (int dx = -2; dx <= 2; ++dx) lowest = std::min(lowest, static_cast<uint32_t>(luminance(x + dx, y)));
        return lowest;
    };
    EXPECT_LT(luminance(plan.pointX(1) + off, plan.pointY(1)), 70u) << "black stone at bb";
    EXPECT_LT(luminance(plan.pointX(2) + off, plan.pointY(0) + 2), 70u) << "black stone at ca";
    // Bare paper would be bright here too; the check of the outline after it tells a white stone
    // from an empty point.
    EXPECT_GT(luminance(plan.pointX(3) + off, plan.pointY(3) + 2), 200u) << "white stone at dd";
    EXPECT_LT(darkestNear(plan.pointX(3) + radius, plan.pointY(3)), 120u) << "the outline of dd";
    for (const PRINT_POINT& p : plan.points) EXPECT_FALSE(p.x == 1 && p.y == 0) << "the captured ba is drawn";
    ASSERT_GE(plan.lines.size(), 6u);
    EXPECT_EQ(plan.lines[0].text, u"対局日： 2024/ 5/ 6");
    EXPECT_GT(plan.lines[0].y, plan.diagramTop + plan.diagramSize);

    std::vector<uint32_t> copy(pixels, pixels + width * height);
    EXPECT_TRUE(writePng(exeDirectory() + L"\\screenshots\\printed_page.png", width, height, copy));
    // A bitmap cannot be deleted while it is selected into a context.
    SelectObject(dc, old);
    DeleteObject(image);
    DeleteDC(dc);
}
