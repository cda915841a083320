// Comments of move lines: how a sender splits them over lines and how a reader
// joins them again. A line that ends in a backslash continues directly on the next
// line; one that ends in backslash and "r" continues after a line break.
#pragma once

#include <string>
#include <string_view>

// Longest comment written on the move line as it is, and the width of the lines after it.
constexpr size_t kMailCommentFirstLine = 32;
constexpr size_t kMailCommentLineWidth = 48;
// Longest comment a reader takes in.
constexpr size_t kMailCommentMax = 1024;

struct MAIL_COMMENT_TEXT {
    std::u16string onMoveLine;    // what follows the move on its own line
    bool split = false;           // the comment goes on below the move line
    std::u16string continuation;  // the lines below, separated by CR LF, without the final line end
};

MAIL_COMMENT_TEXT splitMailComment(std::u16string_view comment);

enum class MailCommentMarker { None, Join, LineBreak };

// Removes a continuation marker from the end of a received comment line.
MailCommentMarker takeMailCommentMarker(std::u16string& line);
