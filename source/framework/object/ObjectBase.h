#pragma once

#include <cstdint>

namespace QXFramework {

class Main;

// Root of every framework object and behaviour: the link to the Main it is registered with and
// the tag word that tells who made a registered object.
class ObjectBase {
public:
    ObjectBase() = default;
    ObjectBase(const ObjectBase&) = delete;
    ObjectBase& operator=(const ObjectBase&) = delete;
    virtual ~ObjectBase();

    Main* GetMain() const { return m_main; }
    void SetMain(Main* main) { m_main = main; }
    int32_t GetTag() const { return m_tag; }
    void SetTag(int32_t tag) { m_tag = tag; }

private:
    Main* m_main = nullptr;
    int32_t m_tag = 0;
};

} // namespace QXFramework
