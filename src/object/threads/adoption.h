#pragma once

// Threads that the library did not start.

namespace Tovrane {

class YThread;
class YThreadData;

/// Gives the calling thread, which has no record, one with a thread object, and returns the record.
/// The first such thread becomes the main thread; the others are watched until they end.
YThreadData *adoptCurrentThread();

/// Returns a new thread object that lives in a record of its own, for an adoption callback to hand
/// out.
YThread *makeAdoptedThread();

/// Makes the calling thread the main thread and returns its object.
YThread *setMainThreadToCurrent();

/// The unload action that drops the main thread's reference on its record.
void releaseMainThread();

} // namespace Tovrane
