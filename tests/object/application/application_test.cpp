#include "support/events.h"
#include "support/messages.h"
#include "support/strings.h"
#include "support/threads.h"

#include <tovrane/core/private/mutex_pool.h>
#include <tovrane/object/abstract_event_dispatcher.h>
#include <tovrane/object/guarded_pointer.h>
#include <tovrane/object/private/core_application_private.h>
#include <tovrane/object/timer.h>
#include <tovrane/object/variant.h>
#include <tovrane/text/locale.h>

namespace Tovrane::test {
namespace {

using App = YCoreApplication;

TEST(Application, SetsUpAndTakesDownTheMainThread)
{
    int argc = 3;
    for (int life = 0; life < 2; ++life) {
        {
            App application(argc, nullptr);
            EXPECT_EQ(App::instance(), &application);
            EXPECT_EQ(App::argc(), 0);
            EXPECT_STREQ(App::argv()[0], "");
            EXPECT_FALSE(App::closingDown());
            EXPECT_EQ(yx_global_mutexpool, YMutexPool::instance());
            EXPECT_EQ(YAbstractEventDispatcher::instance()->parent(), &application);
            EXPECT_TRUE(yAppName().startsWith("test_object_application"));
            EXPECT_TRUE(App::arguments().first().contains("test_object_application"));
        }
        EXPECT_EQ(App::instance(), nullptr);
        EXPECT_TRUE(App::closingDown());
        EXPECT_EQ(yx_global_mutexpool, nullptr);
        EXPECT_EQ(YAbstractEventDispatcher::instance(), nullptr);
    }
}

TEST(Application, WarnsWhileThereIsNone)
{
    MessageCatcher catcher;
    EXPECT_EQ(App::exec(), -1);
    EXPECT_EQ(App::enter_loop(), -1);
    App::exit_loop();
    EXPECT_EQ(App::loopLevel(), -1);
    EXPECT_TRUE(yAppName().isEmpty());
    EXPECT_EQ(App::argc(), 0);
    EXPECT_EQ(App::argv(), nullptr);
    EXPECT_TRUE(App::arguments().isEmpty());
    App::quit();
    App::processEvents();

    Messages expected;
    for (const char *member :
         {"YApplication::exec", "YApplication::enter_loop", "YApplication::exit_loop",
          "YApplication::loopLevel", "YApplication::yAppName", "YCoreApplication::argc",
          "YCoreApplication::argv", "YCoreApplication::arguments"}) {
        expected.push_back(member
                           + std::string(": Please instantiate the YApplication object first"));
    }
    EXPECT_EQ(catcher.take(), expected);
}

TEST(Application, WarnsOutsideTheMainThread)
{
    MessageCatcher catcher;
    YThread::currentThread();
    runOnThreads(1, [](int) { Application(); });
    const Application application;
    runOnThreads(1, [](int) {
        EXPECT_EQ(App::exec(), -1);
        EXPECT_EQ(App::enter_loop(), -1);
        App::exit_loop();
    });
    EXPECT_EQ(catcher.take(),
              (Messages{"WARNING: YApplication was not created in the main() thread.",
                        "YCoreApplication::exec: Must be called from the main thread",
                        "YCoreApplication::enter_loop: Must be called from the main thread",
                        "YCoreApplication::exit_loop: Must be called from the main thread"}));
}

TEST(Application, RunsUntilAnExitThatEndsAllItsLoops)
{
    MessageCatcher catcher;
    Application application;
    const YGuardedPointer<YObject> leftOver = new YObject;
    Slot aboutToQuit([&] { leftOver->deleteLater(); });
    aboutToQuit.listenTo(&application, SIGNAL(aboutToQuit()));

    Slot exitInner(App::exit_loop);
    Slot exitAll([] { runOnThreads(1, [](int) { App::exit(7); }); });
    Slot nest([&] {
        EXPECT_EQ(App::exec(), -1);
        YTimer::singleShot(0, &exitInner, SLOT(call()));
        EXPECT_EQ(App::enter_loop(), 0);
        YTimer::singleShot(0, &exitAll, SLOT(call()));
        EXPECT_EQ(App::enter_loop(), 7);
    });
    YTimer::singleShot(0, &nest, SLOT(call()));

    // Requests to quit from before the loop do not count.
    App::quit();
    App::postEvent(&application, new YEvent(YEvent::Quit));
    EXPECT_EQ(App::exec(), 7);
    EXPECT_EQ(aboutToQuit.calls, 1);
    EXPECT_FALSE(leftOver);
    EXPECT_EQ(catcher.take(),
              Messages{"YCoreApplication::exec: The event loop is already running"});

    aboutToQuit.action = nullptr;
    Slot postQuit([&] { App::postEvent(&application, new YEvent(YEvent::Quit)); });
    YTimer::singleShot(0, &postQuit, SLOT(call()));
    EXPECT_EQ(App::exec(), 0);
    EXPECT_EQ(aboutToQuit.calls, 2);
}

TEST(Application, RunsPostRoutinesNewestFirst)
{
    static std::string log;
    log.clear();
    const YxPostRoutine removed = [] { log += 'x'; };
    {
        const Application application;
        yAddPostRoutine([] { log += App::instance() ? 'a' : '?'; });
        yAddPostRoutine(removed);
        yAddPostRoutine([] {
            log += 'b';
            yAddPostRoutine([] { log += 'c'; });
        });
        yAddPostRoutine(removed);
        yRemovePostRoutine(removed);
    }
    yx_call_post_routines();
    EXPECT_EQ(log, "bca");
}

TEST(Application, KeepsNamesAndAttributesBeyondItsLife)
{
    App::setOrganizationName("Brenholt");
    {
        Application application;
        EXPECT_EQ(application.property("organizationName").toString(), "Brenholt");
        EXPECT_TRUE(application.setProperty("applicationVersion", YString("2.1")));
    }
    EXPECT_EQ(App::applicationVersion(), "2.1");
    EXPECT_TRUE(App::applicationName().isEmpty());

    App::setAttribute(35);
    EXPECT_TRUE(YCoreApplicationPrivate::testAttribute(3));
    App::setAttribute(3, false);
    EXPECT_FALSE(YCoreApplicationPrivate::testAttribute(35));
}

TEST(Application, PutsTheCountIntoUntranslatedText)
{
    const auto translate = [](const char *text, int count, App::Encoding encoding = {}) {
        return App::translate("context", text, nullptr, encoding, count);
    };
    YLocale::setDefault(YLocale("de_DE"));
    EXPECT_EQ(translate("%n of %Ln, %%n %1 %L %", 1234), "1234 of 1.234, %1234 %1 %L %");
    YLocale::setDefault(YLocale::c());
    EXPECT_EQ(translate("%n files", 0), "0 files");
    EXPECT_EQ(translate("%n files", -1), "%n files");
    EXPECT_TRUE(translate(nullptr, 1).isEmpty());
    EXPECT_EQ(translate("\xc3\xa4", -1).size(), 2);
    EXPECT_EQ(translate("\xc3\xa4", -1, App::Utf8).size(), 1);
}

} // namespace
} // namespace Tovrane::test
