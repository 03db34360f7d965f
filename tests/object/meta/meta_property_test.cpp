#include "kettle.h"
#include "support/messages.h"

#include <tovrane/object/meta_members.h>
#include <tovrane/object/meta_type.h>

using namespace kitchen;

namespace {

YMetaProperty property(const char *name)
{
    return Kettle::staticMetaObject.property(Kettle::staticMetaObject.indexOfProperty(name));
}

} // namespace

TEST(MetaProperty, DescribesItself)
{
    EXPECT_STREQ(TravelKettle::staticMetaObject.userProperty().name(), "heat");
    EXPECT_STREQ(property("heat").notifySignal().signature(), "heated(int)");
    EXPECT_EQ(property("mode").notifySignalIndex(), -1);
    EXPECT_TRUE(property("heat").hasStdCppSet());
    EXPECT_FALSE(property("lamps").hasStdCppSet());
    EXPECT_FALSE(property("lamps").isDesignable());
    EXPECT_TRUE(property("lamps").isFlagType());
    EXPECT_FALSE(property("boost").isValid());
    EXPECT_STREQ(property("sensitivity").enumerator().scope(), "Yx");
    EXPECT_EQ(property("lamps").type(), YVariant::Int);
    EXPECT_EQ(property("note").type(), YVariant::AnyType);
    EXPECT_EQ(property("secret").type(), YVariant::UserType);
    EXPECT_EQ(property("secret").userType(), 0);

    const Kettle off;
    EXPECT_TRUE(property("mode").isStored());
    EXPECT_FALSE(property("mode").isStored(&off));
}

TEST(MetaProperty, ConvertsWhatItWritesOrWritesNothing)
{
    const struct {
        const char *name;
        YVariant written;
        bool succeeds;
        YVariant read;
    } steps[] = {
        {"heat", "42", true, 42},        {"heat", "hot", false, 42},
        {"heat", YVariant(), false, 42}, {"mode", "Boil", true, 7},
        {"mode", "3", false, 7},         {"mode", 1.0, false, 7},
        {"mode", 1u, true, 1},           {"lamps", YByteArray("Red|Green"), true, 3},
        {"lamps", "Red|Blue", false, 3}, {"hardness", "Unknown", true, -1},
        {"sensitivity", 0, false, 1},    {"note", YStringList("any"), true, YStringList("any")},
        {"objectName", 5, true, "5"},
    };
    TravelKettle kettle;
    for (const auto &[name, written, succeeds, read] : steps) {
        EXPECT_EQ(kettle.setProperty(name, written), succeeds) << name;
        EXPECT_EQ(kettle.property(name).type(), read.type()) << name;
        EXPECT_TRUE(kettle.property(name) == read) << name;
    }
    EXPECT_FALSE(property("mode").reset(&kettle));
    EXPECT_TRUE(property("heat").reset(&kettle));
    EXPECT_EQ(kettle.heat(), 0);
}

TEST(MetaProperty, CarriesRegisteredTypes)
{
    const int filterType = yRegisterMetaType<Filter>("Filter");
    const int modeType = yRegisterMetaType<Kettle::Mode>("kitchen::Kettle::Mode");
    Kettle kettle;
    const Filter filter = {3};
    const Kettle::Mode mode = Kettle::Boil;

    EXPECT_TRUE(kettle.setProperty("filter", YVariant(filterType, &filter)));
    EXPECT_FALSE(kettle.setProperty("filter", YVariant(modeType, &mode)));
    EXPECT_FALSE(kettle.setProperty("filter", YVariant::UserType));
    EXPECT_EQ(static_cast<const Filter *>(kettle.property("filter").constData())->age, 3);
    EXPECT_TRUE(kettle.setProperty("mode", YVariant(modeType, &mode)));
    EXPECT_EQ(kettle.mode(), Kettle::Boil);
    EXPECT_EQ(kettle.property("mode").userType(), modeType);
    YMetaType::unregisterType("kitchen::Kettle::Mode");

    test::MessageCatcher catcher;
    EXPECT_FALSE(kettle.property("secret").isValid());
    EXPECT_EQ(catcher.take(),
              test::Messages{"YMetaProperty::read: Unable to handle unregistered datatype "
                             "'Unregistered' for property 'kitchen::Kettle::secret'"});
}
