/*
 * Opens real notice dialogs over a main window and checks their text, how they close and the slots
 * that keep track of them. A new notice only asks the open ones to close, so they keep their
 * windows and slots until messages are pumped; several tests rely on this to have two or ten open
 * at once. The notices are reached through the current platform and not through the fixture, so
 * the teardown closes whatever a test left open.
 */
#include "app/main_window.h"
#include "gui_support.h"
#include "platform/messages.h"
#include "platform/win32/win32_platform.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

namespace {

class TimedNoticeTest : public testing::Test {
protected:
    void SetUp() override
    {
        resetFakeShell();
        ASSERT_TRUE(registerMainWindowClass(GetModuleHandleW(nullptr)));
        owner = createMainWindow(GetModuleHandleW(nullptr), SW_SHOWNORMAL);
        ASSERT_NE(owner, nullptr);
        pumpMessagesFor(50);
    }
    void TearDown() override
    {
        // A zero entry is an empty slot. Leftover notices are closed while their owner still
        // exists; where a test has already destroyed the owner, the DestroyWindow below just fails
        // on the dead handle.
        for (WindowRef w : notices().slots().windows())
            if (w) SendMessageW(reinterpret_cast<HWND>(w), WM_COMMAND, IDCANCEL, 0);
        DestroyWindow(owner);
        drainMessages();
    }
    static TimedNotices& notices() { return Win32Platform::current()->timedNotices(); }
    static int used() { return notices().slots().usedCount(); }

    HWND owner = nullptr;
};

HWND asWindow(WindowRef ref)
{
    return reinterpret_cast<HWND>(ref);
}

std::wstring itemText(HWND dialog, int id)
{
    return windowText(GetDlgItem(dialog, id));
}

}  // namespace

TEST_F(TimedNoticeTest, ShowsTitleMessageAndCountdownLine)
{
    // 120 seconds is announced as 2 minutes, 90 stays in seconds, and 0 leaves the countdown line
    // empty. The row with a null title expects the default one.
    const struct {
        int seconds;
        const char16_t* title;
        const wchar_t* expectedTitle;
        const wchar_t* expectedCountdown;
    } cases[] = {
        {120, u"ファイル送信", L"ファイル送信", L"2 分後に自動的に閉じます。"},
        {90, nullptr, L"MORIVO", L"90 秒後に自動的に閉じます。"},
        {0, u"お知らせ", L"お知らせ", L""},
    };
    for (const auto& c : cases) {
        HWND dialog = asWindow(showTimedNotice(c.seconds, c.title, u"%sへ張り付け操作して下さい。", u"メール"));
        ASSERT_NE(dialog, nullptr) << c.seconds;
        EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner);
        EXPECT_TRUE(IsWindowVisible(dialog));
        EXPECT_EQ(windowText(dialog), c.expectedTitle);
        EXPECT_EQ(itemText(dialog, IDC_NOTICE_MESSAGE), L"メールへ張り付け操作して下さい。");
        EXPECT_EQ(itemText(dialog, IDC_NOTICE_COUNTDOWN), c.expectedCountdown);

        SetActiveWindow(dialog);
        pumpMessagesFor(30);
        EXPECT_TRUE(GetWindowLongPtrW(dialog, GWL_EXSTYLE) & WS_EX_TOPMOST) << c.seconds;
        if (c.seconds == 90) saveScreenshot(dialog, L"timed_notice");
    }
    // Each new notice closed the one before; the last stays: it has no countdown.
    pumpMessagesFor(1200);
    EXPECT_EQ(used(), 1);
}

TEST_F(TimedNoticeTest, ClosesItselfWhenItsSecondsRunOutAndFreesItsSlot)
{
    HWND dialog = asWindow(showTimedNotice(1, nullptr, u"1秒で閉じます"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(used(), 1);
    EXPECT_FALSE(notices().noticeClosed());
    // The limit of 3000 ms leaves room for a late timer; the wait ends as soon as the window is
    // gone.
    EXPECT_TRUE(pumpUntil([&] { return !IsWindow(dialog); }, 3000));
    EXPECT_EQ(used(), 0);
    EXPECT_TRUE(notices().noticeClosed());
}

TEST_F(TimedNoticeTest, OkButtonAndCloseBoxCloseIt)
{
    // The OK button carries the id IDCANCEL, so it is looked up by that id. The UINT casts give
    // both list items one type.
    for (UINT message : {UINT(BM_CLICK), UINT(WM_CLOSE)}) {
        HWND dialog = asWindow(showTimedNotice(0, nullptr, u"閉じるまで残ります"));
        ASSERT_NE(dialog, nullptr);
        pumpMessagesFor(20);
        if (message == BM_CLICK)
            SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
        else
            SendMessageW(dialog, WM_CLOSE, 0, 0);
        pumpMessagesFor(20);
        EXPECT_FALSE(IsWindow(dialog)) << message;
        EXPECT_EQ(used(), 0) << message;
    }
}

TEST_F(TimedNoticeTest, GoingDownWithItsOwnerFreesTheSlot)
{
    for (int seconds : {0, 30})
        ASSERT_NE(showTimedNotice(seconds, nullptr, u"残ります"), 0u) << seconds;
    // No message was pumped between the two calls, so the first notice has not yet acted on the
    // request to close and still holds its slot.
    ASSERT_EQ(used(), 2);
    DestroyWindow(owner);
    drainMessages();
    EXPECT_EQ(used(), 0);
    EXPECT_TRUE(notices().noticeClosed());
}

TEST_F(TimedNoticeTest, ANewNoticeClosesTheOpenOnesAndStandsOffsetFromThem)
{
    HWND first = asWindow(showTimedNotice(0, nullptr, u"一つ目"));
    HWND second = asWindow(showTimedNotice(0, nullptr, u"二つ目"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    RECT a, b;
    // Both rectangles are read before any pumping, while the first window still exists.
    GetWindowRect(first, &a);
    GetWindowRect(second, &b);
    EXPECT_EQ(b.left - a.left, 20);
    EXPECT_EQ(b.top - a.top, 20);

    pumpMessagesFor(50);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_TRUE(IsWindow(second));
    EXPECT_EQ(used(), 1);

    // An empty text shows nothing, but the open notice is still asked to close.
    EXPECT_EQ(showTimedNotice(5, nullptr, u""), 0u);
    // The text is checked after formatting: the pattern is two characters long, but the result has
    // 401 and is refused.
    EXPECT_EQ(showTimedNotice(5, nullptr, u"%s", std::u16string(401, u'長')), 0u);
    pumpMessagesFor(50);
    EXPECT_FALSE(IsWindow(second));
    EXPECT_EQ(used(), 0);
}

TEST_F(TimedNoticeTest, TenAtOnceAtMostThenNone)
{
    // The loop must not pump messages, or earlier notices would close and give their slots back
    // before the tenth opens.
    for (int i = 0; i < TimedNoticeSlots::kSlotCount; ++i)
        ASSERT_NE(showTimedNotice(0, nullptr, u"通知%d", i), 0u) << i;
    EXPECT_EQ(used(), 10);
    // The eleventh finds no slot, yet asks all ten to close.
    EXPECT_EQ(showTimedNotice(0, nullptr, u"十一番目"), 0u);
    pumpMessagesFor(100);
    EXPECT_EQ(used(), 0);
    EXPECT_NE(showTimedNotice(0, nullptr, u"空いた枠へ"), 0u);
}
