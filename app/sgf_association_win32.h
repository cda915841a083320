// The ".sgf" association in the registry of the user (HKCU\Software\Classes).
#pragma once

#include "shell/sgf_association.h"

#include <string>

class CUserClassesRegistry : public IClassesRegistry {
public:
    bool keyExists(std::u16string_view key) override;
    std::optional<std::u16string> readDefault(std::u16string_view key) override;
    bool writeDefault(std::u16string_view key, std::u16string_view value) override;
    bool deleteDefault(std::u16string_view key) override;
    bool isEmpty(std::u16string_view key) override;
    bool deleteTree(std::u16string_view key) override;
};

// The full path of Morivo.exe as the association names it.
std::u16string programPathForAssociation();
