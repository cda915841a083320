/*
 * Walks the sub-items in stored order and lets the callback consume each known payload, so that
 * the reader stands on the next header for the following round.
 */
#include "store/sub_items.h"

bool readSubItems(ContainerReader& in, int count, const FieldReader& readField)
{
    for (int i = 0; i < count; ++i) {
        ITEM_HEADER h;
        if (!in.itemHeader(h))
            return false;
        switch (readField(in, h)) {
        case FieldRead::Read:
            break;
        case FieldRead::Unknown:
            if (!in.skipPayload(h))
                return false;
            break;
        case FieldRead::Failed:
            return false;
        }
    }
    return true;
}
