#pragma once

#include "framework/object/Position.h"
#include "kernel/memory/QXAllocator.h"

#include <memory>
#include <utility>
#include <vector>

namespace QXFramework {

class Object;

// The board map display as Main sees it: a position and the display objects that Main registers
// for it. The board map class of the graphics layer derives from it.
class FieldMapBase : public Position {
public:
    using Entry = std::pair<std::shared_ptr<Object>, int>;
    using EntryList = std::vector<Entry, QX::Allocator<Entry>>;

    virtual const EntryList& GetDisplayObjects() const = 0;
};

} // namespace QXFramework
