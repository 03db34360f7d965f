#pragma once

#include <tovrane/concurrent/future_interface.h>
#include <tovrane/object/object.h>

namespace Tovrane {

class YFutureWatcherBasePrivate;

/// Turns the changes of a future into signals, emitted from the event loop of the watcher's thread.
/// While the future is paused they are held back; they follow resumed(), or precede canceled().
///
/// A typed watcher derives from it, supplies the future, and must disconnect from that future in
/// its destructor.
class Y_CORE_EXPORT YFutureWatcherBase : public YObject {
    Y_META_OBJECT
    Y_PRIVATE_PART(YFutureWatcherBasePrivate)

public:
    explicit YFutureWatcherBase(YObject *parent = nullptr);

    /// Ask the watched future; see YFutureInterfaceBase.
    int progressValue() const { return watchedFuture().progressValue(); }
    int progressMinimum() const { return watchedFuture().progressMinimum(); }
    int progressMaximum() const { return watchedFuture().progressMaximum(); }
    YString progressText() const { return watchedFuture().progressText(); }
    bool isStarted() const { return watchedFuture().isStarted(); }
    bool isRunning() const { return watchedFuture().isRunning(); }
    bool isCanceled() const { return watchedFuture().isCanceled(); }
    bool isPaused() const { return watchedFuture().isPaused(); }

    /// Returns whether finished() has been emitted, which is later than the future's end.
    bool isFinished() const;

    /// Act on the watched future.
    Y_SLOT void cancel();
    Y_SLOT void setPaused(bool paused);
    Y_SLOT void pause();
    Y_SLOT void resume();
    Y_SLOT void togglePaused();
    void waitForFinished();

    /// Sets how many announcements of results may be waiting before the future is throttled; at
    /// first twice the number of processors.
    void setPendingResultsLimit(int limit);

    bool event(YEvent *event) override;

protected:
    Y_SIGNAL void started();
    Y_SIGNAL void finished();
    Y_SIGNAL void canceled();
    Y_SIGNAL void paused();
    Y_SIGNAL void resumed();
    /// Emitted for each index after resultsReadyAt(), whose range is without `endIndex`.
    Y_SIGNAL void resultReadyAt(int resultIndex);
    Y_SIGNAL void resultsReadyAt(int beginIndex, int endIndex);
    Y_SIGNAL void progressRangeChanged(int minimum, int maximum);
    Y_SIGNAL void progressValueChanged(int progressValue);
    Y_SIGNAL void progressTextChanged(const YString &progressText);

    void connectNotify(const char *signal) override;
    void disconnectNotify(const char *signal) override;

    /// Begins to follow watchedFuture(), with the signals for what has happened so far.
    void connectOutputInterface();
    /// Stops following it. With `switchingFutures` all that is known of it is forgotten too.
    void disconnectOutputInterface(bool switchingFutures = false);

private:
    /// The future that is watched. While connected, the producer's threads call this too.
    virtual YFutureInterfaceBase &watchedFuture() = 0;
    virtual const YFutureInterfaceBase &watchedFuture() const = 0;
};

} // namespace Tovrane
