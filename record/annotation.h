// Comment conventions of the record: the answer-kind prefixes that classify a
// problem's variations ("!正解:" …), and the form in which a comment is edited.
#pragma once

#include "record/kifu_rec.h"

#include <string>
#include <string_view>

class CKifuRecord;

enum AnswerKind { ANSWER_NONE = 0, ANSWER_CORRECT = 1, ANSWER_VARIATION = 2, ANSWER_FAILURE = 3 };

// The answer kind named by the start of a comment; ANSWER_NONE when none matches.
int answerKindOfComment(std::u16string_view text);

// The text the comment editor starts with: with an answer kind set, a marker
// prefix up to the first ':' is hidden.
std::u16string commentTextForEditing(std::u16string_view text, int answerKind);

// Copies the comment of each variation's first entry onto the link that leads to
// it and sets the answer kind of link and variation from its prefix; runs over
// the whole subtree. link is the entry that leads to record (null for the main
// record). A link whose comment already equals the first entry's keeps its kind.
void applyProblemMarkers(CKifuRecord& record, KIFU_REC* link);
