// A file read as damaged or of another version is treated as empty, so its next
// save would lose whatever it still holds. Readers note such files here; the save
// keeps their bytes beside them as "NAME.damaged" before replacing them.
#pragma once

#include <string>

// Where the bytes of a damaged path are kept.
std::u16string damagedCopyPath(const std::u16string& path);

// What a reader found in path: damaged (or another version), or whole.
void noteFileRead(const std::u16string& path, bool damaged);
bool wasReadDamaged(const std::u16string& path);

// Copies path, when it was read damaged, to damagedCopyPath (replacing an older
// copy) and forgets the note. False only when such a copy could not be made.
bool keepDamagedOriginal(const std::u16string& path);
