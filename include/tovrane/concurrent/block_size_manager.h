#pragma once

#include <tovrane/core/vector.h>

namespace Tovrane::YxConcurrent {

/// The latest samples of a duration, and a typical value of them that outliers do not move.
class Y_CORE_EXPORT TimingWindow {
public:
    /// Makes a window of `size` samples (at least 1), all 0.
    explicit TimingWindow(int size);

    /// Replaces the oldest sample.
    void addValue(double sample);
    /// Returns the sample that ranks just above the median. It is only looked for again after a
    /// sample has crossed it.
    double value();
    /// Returns whether the window has been filled since the last reset.
    bool isValid() const { return m_isValid; }
    void reset();

private:
    YVector<double> m_samples;
    double m_value = 0;
    int m_newest = 0;
    bool m_isValid = false;
    bool m_isDirty = true;
};

/// Finds how many items one thread of an iterating algorithm should take at a time: the block
/// doubles until taking it costs under a hundredth of working on it. Each thread has its own.
class Y_CORE_EXPORT BlockSizeManager {
public:
    /// Limits the block so that `iterationCount` items make two for each thread of the global pool.
    explicit BlockSizeManager(int iterationCount);

    int blockSize() const { return m_blockSize; }
    bool blockSizeMaxed() const { return m_blockSize >= m_maxBlockSize; }

    /// To be called around the work on each block.
    void timeBeforeUser();
    void timeAfterUser();

private:
    static constexpr int WindowSize = 7;

    int m_maxBlockSize;
    yint64 m_beforeUser = 0;
    yint64 m_afterUser = 0;
    TimingWindow m_controlPart{WindowSize};
    TimingWindow m_userPart{WindowSize};
    int m_blockSize = 1;
};

} // namespace Tovrane::YxConcurrent
