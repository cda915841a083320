// Sending a move through the cloud: the next-move file of the game, or a study
// file named after the sender's colour and the branch.
#pragma once

#include "mailgo/mail_desk.h"

#include <string>

enum class CloudWriteResult { Written, Failed };

// Writes the composed text (a byte-order mark, then the text) for the game's file
// id. colour is 'B' or 'W', the sender's; branchNumber 0 writes the next-move file.
// The next-move file's new time is remembered, so the next poll does not take the
// user's own text for the opponent's.
CloudWriteResult writeCloudMove(CMailGoDesk& desk, int32_t id, const std::u16string& text, char16_t colour,
                                int branchNumber);

// The path that writeCloudMove writes.
std::u16string cloudMovePath(const CLOUD_REGISTRY& reg, int32_t id, char16_t colour, int branchNumber);
