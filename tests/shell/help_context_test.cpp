// The per-board help context, the F1 gate and the mode topics.
#include "shell/help_context.h"

#include <gtest/gtest.h>

namespace {

TEST(HelpContext, ModesGiveTheirTopicsAndEmptyTheStack)
{
    const struct {
        int mode, topic;
    } cases[] = {{1, 40001}, {2, 40002}, {16, 40003}, {32, 40004}, {256, 40005},
                 {64, 40006}, {8192, 40007}, {4096, 40008}, {512, -1}};
    for (const auto& c : cases) {
        // Each mode gets a fresh context, which starts on the default topic. The push before
        // enterMode stands for an open dialog: topic 144 must be gone afterwards, with depth 0.
        // Mode 512 reports -1 as its topic.
        CHelpContext context;
        EXPECT_EQ(context.current(), kDefaultHelpSituation);
        context.push(144);
        context.enterMode(c.mode);
        EXPECT_EQ(context.depth(), 0) << c.mode;
        EXPECT_EQ(context.current(), c.topic) << c.mode;
    }
}

TEST(HelpContext, TheInnermostDialogWinsAndAPushBeyondTheDepthStillBalancesItsPop)
{
    CHelpContext context;
    context.enterMode(16);
    // The topics run from 101 up, and the expected 105 below holds only while kHelpContextDepth is
    // 5.
    for (int dialog = 1; dialog <= kHelpContextDepth; ++dialog) EXPECT_TRUE(context.push(100 + dialog));
    EXPECT_EQ(context.current(), 105);
    EXPECT_FALSE(context.push(106));  // refused, but counted
    EXPECT_FALSE(context.push(107));
    EXPECT_EQ(context.current(), 105);
    context.pop();  // 107 closes
    context.pop();  // 106 closes
    EXPECT_EQ(context.current(), 105);
    context.pop();
    EXPECT_EQ(context.current(), 104);
    // Topic 104 is on top here, so four pops remove 104 to 101 and uncover the topic of mode 16.
    for (int i = 0; i < 4; ++i) context.pop();
    EXPECT_EQ(context.current(), 40003);
    context.pop();  // an unmatched pop changes nothing
    EXPECT_EQ(context.current(), 40003);
    EXPECT_TRUE(context.push(144));
    EXPECT_EQ(context.current(), 144);
}

TEST(HelpContext, ASecondRequestWithin100MsIsIgnored)
{
    CHelpRequestGate gate;
    EXPECT_TRUE(gate.accept(1000));
    EXPECT_FALSE(gate.accept(1050));
    EXPECT_FALSE(gate.accept(1149));  // held down: each repeat is within 100 ms of the last
    // Exactly 100 ms after the refused request at 1149, so the limit itself is accepted. Refused
    // requests restart the interval too: counted from 1000, the one at 1149 would have passed.
    EXPECT_TRUE(gate.accept(1249));
    EXPECT_TRUE(gate.accept(5000));
}

}  // namespace
