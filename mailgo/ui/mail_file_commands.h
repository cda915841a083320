// Commands that send or take a whole file: the game as an SGF attachment (32808),
// the game as SGF in the cloud folder (32809), and a next-move file chosen by the
// user (32968).
#pragma once

#include <string>

class CWindowMailDesk;

// 32808: writes "<name>-MAIL.sgf" and puts it on the clipboard as a dropped-file list.
bool sendGameAsFile(CWindowMailDesk& desk);
// 32809.
bool writeGameToCloud(CWindowMailDesk& desk);
// 32968: the open-file dialog, then the intake; true when the file was taken in.
bool openCloudFile(CWindowMailDesk& desk);
// The intake of a next-move file; its time is remembered when it is registered.
bool takeInCloudFile(CWindowMailDesk& desk, const std::u16string& path);
