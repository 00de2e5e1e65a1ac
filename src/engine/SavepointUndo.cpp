#include "engine/SavepointUndo.h"

#include "common/CountedProgress.h"

#include <iterator>
#include <utility>

void SavepointUndo::add(Step step)
{
    if (!m_levels.empty() && !m_rollingBack)
        m_levels.back().push_back(std::move(step));
}

void SavepointUndo::release()
{
    if (m_levels.empty())
        return;
    std::vector<Step> steps = std::move(m_levels.back());
    m_levels.pop_back();
    if (!m_levels.empty()) {
        std::vector<Step> &enclosing = m_levels.back();
        if (enclosing.empty())
            enclosing = std::move(steps); // a cascade's many steps, not moved one by one
        else
            enclosing.insert(enclosing.end(), std::make_move_iterator(steps.begin()),
                             std::make_move_iterator(steps.end()));
        return;
    }
    // Dropped one by one, oldest first: what a large delete kept alive (its
    // athletes with their results, its tree nodes) goes while the window
    // keeps painting under the command's progress.
    for (Step &step : steps) {
        step = nullptr;
        CountedProgress::keepPainting();
    }
}

void SavepointUndo::rollback()
{
    if (m_levels.empty())
        return;
    const std::vector<Step> steps = std::move(m_levels.back());
    m_levels.pop_back();
    m_rollingBack = true;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        try {
            (*it)();
        } catch (...) {
            // Taking back goes on: the error that caused the rollback is what
            // the caller sees.
        }
    }
    m_rollingBack = false;
}
