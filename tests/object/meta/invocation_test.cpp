#include "kettle.h"
#include "support/application.h"
#include "support/messages.h"

#include <tovrane/object/meta_members.h>
#include <tovrane/object/thread.h>

#include <memory>

using namespace kitchen;

TEST(Invocation, CallsDirectlyByNameAndTypes)
{
    Kettle kettle;
    int heat = 0;
    YString text;
    EXPECT_TRUE(YMetaObject::invokeMethod(&kettle, "setHeat", Y_ARGUMENT(const YString &, "30")));
    EXPECT_TRUE(
        YMetaObject::invokeMethod(&kettle, "addHeat", Y_RESULT(int, heat), Y_ARGUMENT(int, 5)));
    EXPECT_EQ(heat, 35);
    EXPECT_TRUE(YMetaObject::invokeMethod(
        &kettle, "describe",
        Y_RESULT(const YString &, text), Y_ARGUMENT(YString, "at "), Y_ARGUMENT(unsigned int, 0)));
    EXPECT_EQ(text, "at 35");

    // A nameless argument ends the list.
    EXPECT_TRUE(YMetaObject::invokeMethod(&kettle, "addHeat", YGenericArgument("", &heat),
                                          Y_ARGUMENT(int, 9)));
    EXPECT_FALSE(YMetaObject::invokeMethod(&kettle, "addHeat", Y_RESULT(YString, text)));
    EXPECT_FALSE(YMetaObject::invokeMethod(&kettle, "setHeat", Y_ARGUMENT(bool, true)));
    EXPECT_FALSE(YMetaObject::invokeMethod(&kettle, "setHeat", YGenericArgument("int", nullptr)));
    EXPECT_FALSE(YMetaObject::invokeMethod(nullptr, "addHeat"));
    EXPECT_EQ(kettle.heat(), 36);

    const YMetaObject *meta = kettle.metaObject();
    const YMetaMethod setHeat = meta->method(meta->indexOfSlot("setHeat(int)"));
    EXPECT_FALSE(setHeat.invoke(&kettle));
    EXPECT_TRUE(setHeat.invoke(&kettle, Y_ARGUMENT(int, 1), Y_ARGUMENT(int, 2)));
    EXPECT_EQ(kettle.heat(), 1);
}

TEST(Invocation, QueuesCopiesAndBlocksAcrossThreads)
{
    test::Application application;
    Kettle kettle;
    EXPECT_TRUE(YMetaObject::invokeMethod(&kettle, "setHeat", Yx::QueuedConnection,
                                          Y_ARGUMENT(YString, YString::number(50))));
    EXPECT_EQ(kettle.heat(), 20);

    YThread thread;
    kettle.moveToThread(&thread);
    EXPECT_TRUE(YMetaObject::invokeMethod(&kettle, "addHeat"));
    thread.start();
    EXPECT_TRUE(YMetaObject::invokeMethod(&kettle, "addHeat", Yx::BlockingQueuedConnection,
                                          Y_ARGUMENT(int, 10)));
    EXPECT_EQ(kettle.heat(), 61);
    thread.quit();
    thread.wait();
}

TEST(Invocation, RefusesWhatCannotBeQueued)
{
    test::Application application;
    test::MessageCatcher catcher;
    Kettle kettle;
    int heat = 0;
    const YGenericArgument nullMap("YMap<YString,int>*", nullptr);
    EXPECT_FALSE(
        YMetaObject::invokeMethod(&kettle, "addHeat", Yx::QueuedConnection, Y_RESULT(int, heat)));
    EXPECT_FALSE(YMetaObject::invokeMethod(&kettle, "_y_store", Yx::QueuedConnection, nullMap,
                                           Y_ARGUMENT(Unregistered, {})));
    EXPECT_EQ(
        catcher.take(),
        (test::Messages{
            "YMetaMethod::invoke: Unable to invoke methods with return values in queued "
            "connections",
            "YMetaMethod::invoke: Unable to handle unregistered datatype 'YMap<YString,int>*'"}));

    EXPECT_FALSE(YMetaObject::invokeMethod(&kettle, "addHeat", Yx::BlockingQueuedConnection));
    EXPECT_TRUE(
        catcher.take().at(0).starts_with("YMetaMethod::invoke: Dead lock detected in "
                                         "BlockingQueuedConnection: Receiver is kitchen::Kettle("));
    YCoreApplication::sendPostedEvents();
    EXPECT_EQ(kettle.heat(), 20);
}

TEST(Invocation, CreatesInstances)
{
    const std::unique_ptr<YObject> made(
        Kettle::staticMetaObject.newInstance(Y_ARGUMENT(const int &, 70)));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->property("heat").toInt(), 70);
    const YObject *child = YObject::staticMetaObject.newInstance(Y_ARGUMENT(YObject *, made.get()));
    EXPECT_EQ(child->parent(), made.get());
    EXPECT_EQ(Kettle::staticMetaObject.newInstance(Y_ARGUMENT(bool, true)), nullptr);
    EXPECT_EQ(TravelKettle::staticMetaObject.newInstance(), nullptr);
}
