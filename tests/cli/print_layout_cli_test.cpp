// morivo-cli print-layout: the plan of the printed page, without a printer.
#include "cli/cli_runner.h"

TEST_F(CliTest, PrintLayoutGivesThePlanOfAnA4Page)
{
    const std::string sgf = write("cup.sgf", "(;GM[1]FF[4]SZ[19]GN[Cup]PB[Kuro]PW[Shiro]DT[2024-05-06];B[pd];W[dp];B[aa])");
    const CliRun r = run({"print-layout", sgf, "--page", "200x287", "--numbers", "--distant", "5"});
    ASSERT_EQ(r.status, 0) << r.err;
    // 200 x 287 mm at 300 dpi; the diagram from the shorter side, a cell per point
    // and one for the coordinates; the header and list at 7 points at least.
    EXPECT_EQ(r.out.substr(0, r.out.find("title")), lines({
                                                          "page 2362 3389 left 141 top 67 bottom 3287",
                                                          "diagram 141 67 size 2221 cell 111.05",
                                                          "fonts numbers 33 24 header 29 list 29",
                                                          "columns 4 lines 23 step 520 width 493 height 29",
                                                      }));
    for (const char* text : {"title 141 16 font 29 Cup\n", "対局日： 2024/ 5/ 6\n", "白番： Shiro\n",
                             "  2 （４，十六）\n", "overflow no\n", "distant 2 dp 12 12\n", "stones 3 numbered 3\n"})
        EXPECT_NE(r.out.find(text), std::string::npos) << text;

    EXPECT_EQ(run({"print-layout", sgf}).status, 2);
    EXPECT_EQ(run({"print-layout", sgf, "--page", "200"}).status, 2);
    EXPECT_EQ(run({"print-layout", sgf, "--page", "200x287", "--diagram", "60"}).status, 2);
    EXPECT_EQ(run({"print-layout", path("missing.sgf"), "--page", "200x287"}).status, 1);
}
