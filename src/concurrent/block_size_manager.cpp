#include <tovrane/concurrent/block_size_manager.h>

#include <tovrane/concurrent/thread_pool.h>

#include "core/global/plain_arithmetic.h"

#include <algorithm>

#include <windows.h>

namespace Tovrane::YxConcurrent {
namespace {

yint64 ticks()
{
    LARGE_INTEGER counter;
    return QueryPerformanceCounter(&counter) ? counter.QuadPart : 0;
}

} // namespace

TimingWindow::TimingWindow(int size) : m_samples(std::max(size, 1), 0.0) {}

void TimingWindow::addValue(double sample)
{
    const PlainArithmetic arithmetic;
    PlainArithmetic::fence(sample);
    m_newest = (m_newest + 1) % m_samples.size();
    m_isValid |= m_newest == 0;
    const double replaced = std::exchange(m_samples[m_newest], sample);
    m_isDirty |= std::min(replaced, sample) < m_value && m_value < std::max(replaced, sample);
}

double TimingWindow::value()
{
    return PlainArithmetic::plainly([this] {
        if (std::exchange(m_isDirty, false)) {
            YVector<double> sorted = m_samples;
            std::ranges::sort(sorted);
            m_value = sorted.at(std::min(sorted.size() / 2 + 1, sorted.size() - 1));
        }
        return m_value;
    });
}

void TimingWindow::reset()
{
    *this = TimingWindow(m_samples.size());
}

BlockSizeManager::BlockSizeManager(int iterationCount)
    : m_maxBlockSize(iterationCount / std::max(YThreadPool::globalInstance()->maxThreadCount(), 1)
                     / 2)
{}

void BlockSizeManager::timeBeforeUser()
{
    if (blockSizeMaxed())
        return;
    m_beforeUser = ticks();
    m_controlPart.addValue(double(m_beforeUser - m_afterUser));
}

void BlockSizeManager::timeAfterUser()
{
    constexpr double wantedRatio = 100;
    if (blockSizeMaxed())
        return;
    m_afterUser = ticks();
    m_userPart.addValue(double(m_afterUser - m_beforeUser));
    if (!m_controlPart.isValid() || m_userPart.value() > wantedRatio * m_controlPart.value())
        return;

    m_blockSize = std::min(2 * m_blockSize, m_maxBlockSize);
    m_controlPart.reset();
    m_userPart.reset();
}

} // namespace Tovrane::YxConcurrent
