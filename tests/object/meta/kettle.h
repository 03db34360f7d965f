#pragma once

// Classes that use every marker.

#include <tovrane/object/object.h>
#include <tovrane/object/variant.h>

namespace kitchen {

using namespace Tovrane;

class Appliance {
public:
    static constexpr char interfaceId[] = "org.example.Appliance";
    virtual ~Appliance() = default;
};

class Heater : public Appliance {
public:
    static constexpr char interfaceId[] = "org.example.Heater";
};

struct Water {
    Y_META_DESCRIPTION
    Y_META_ENUM(Hardness)

public:
    enum class Hardness { Unknown = -1, Soft = 1, Hard = 1 << 4 };
};

struct Filter {
    int age = 0;
};
struct Unregistered {};

class Kettle : public YObject, public Heater {
    Y_META_OBJECT
    Y_META_INTERFACE(Heater, Appliance)
    Y_META_INFO("maker", "Smith \"&\" "
                         "Sons")
    Y_META_ENUM(Mode)
    Y_META_FLAGS(Lamps, Lamp)
    Y_META_RELATED(Water)
    Y_META_PROPERTY(Mode, mode, read = mode, write = setMode, stored = isOn)
    Y_META_PROPERTY(int, heat, read = heat, write = setHeat, reset = coolDown, notify = heated,
                    user = true)
    Y_META_PROPERTY(Lamps, lamps, read = lamps, write = light, designable = false)
    Y_META_PROPERTY(kitchen::Water::Hardness, hardness, read = hardness, write = setHardness)
    Y_META_PROPERTY(Yx::CaseSensitivity, sensitivity, read = sensitivity)
    Y_META_PROPERTY(YVariant, note, read = note, write = setNote)
    Y_META_PROPERTY(Filter, filter, read = filter, write = setFilter)
    Y_META_PROPERTY(Unregistered, secret, read = secret)
    Y_META_PROPERTY(int, boost, write = setHeat)

public:
    enum Mode { Off, Warm, Boil = 7 };
    enum Lamp { Dark = 0, Red = 1, Danger = Red, Green = 2, Both = Red | Green };
    using Lamps = YFlags<Lamp>;

    Y_INVOKABLE explicit Kettle(int heat = 20) : m_heat(heat) {}

    Y_INVOKABLE YString describe(const YString &prefix, unsigned) const
    {
        return prefix + YString::number(m_heat);
    }
    Y_SLOT void setHeat(int heat) { m_heat = heat; }
    Y_SLOT void setHeat(const YString &text) { m_heat = text.toInt(); }
    Y_COMPATIBILITY_SLOT int addHeat(int step = 1, int times = 1) { return m_heat += step * times; }

    int heat() const { return m_heat; }
    void coolDown() { m_heat = 0; }
    Mode mode() const { return m_mode; }
    void setMode(Mode mode) { m_mode = mode; }
    bool isOn() const { return m_mode != Off; }
    Lamps lamps() const { return m_lamps; }
    void light(Lamps lamps) { m_lamps = lamps; }
    Water::Hardness hardness() const { return m_hardness; }
    void setHardness(Water::Hardness hardness) { m_hardness = hardness; }
    Yx::CaseSensitivity sensitivity() const { return Yx::CaseSensitive; }
    YVariant note() const { return m_note; }
    void setNote(const YVariant &note) { m_note = note; }
    Filter filter() const { return m_filter; }
    void setFilter(const Filter &filter) { m_filter = filter; }
    Unregistered secret() const { return {}; }

    Y_SIGNAL void emptied();
    Y_SIGNAL void heated(int degrees);

private:
    Y_SLOT void _y_store(YMap<YString, int> *, Unregistered) {}

    int m_heat;
    Mode m_mode = Off;
    Lamps m_lamps;
    Water::Hardness m_hardness = Water::Hardness::Soft;
    YVariant m_note;
    Filter m_filter;
};

class TravelKettle final : public Kettle {
    Y_META_OBJECT

public:
    Y_SLOT void setHeat(int heat) { Kettle::setHeat(heat / 2); }
};

} // namespace kitchen
