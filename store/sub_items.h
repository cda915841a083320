// Reading the sub-items of a record item: each known tag by its field width,
// unknown tags skipped by their length.
#pragma once

#include "store/container.h"

#include <functional>
#include <string>

enum class FieldRead { Read, Unknown, Failed };

using FieldReader = std::function<FieldRead(ContainerReader&, const ITEM_HEADER&)>;

// Reads `count` sub-items. False when one runs past the end or has a negative length.
bool readSubItems(ContainerReader& in, int count, const FieldReader& readField);

// A string field: as many code units as the header gives, kept up to the zero.
inline FieldRead readStringField(ContainerReader& in, const ITEM_HEADER& h, std::u16string& out)
{
    return in.string(h.length, out) ? FieldRead::Read : FieldRead::Failed;
}

inline FieldRead fieldResult(bool ok)
{
    return ok ? FieldRead::Read : FieldRead::Failed;
}
