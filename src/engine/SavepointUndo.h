#pragma once

#include <functional>
#include <vector>

// The in-memory steps that take back what the layers above the engine changed
// inside open savepoints, one list per open level. Releasing a level hands its
// steps to the enclosing level, so they stay pending until the outermost
// transaction commits; then they are dropped, and with them whatever they keep
// alive. Rolling back a level runs its steps, newest first.
class SavepointUndo
{
public:
    using Step = std::function<void()>;

    SavepointUndo() = default;
    SavepointUndo(const SavepointUndo &) = delete;
    SavepointUndo &operator=(const SavepointUndo &) = delete;

    void open() { m_levels.emplace_back(); }
    // Adds a step to the innermost level. With no level open, or while a
    // rollback runs its steps, the change is final and the step is dropped.
    void add(Step step);
    // The innermost level's steps move to the enclosing level, or are dropped
    // when it is the outermost.
    void release();
    // Runs the innermost level's steps newest first and closes the level. A
    // step that fails does not stop the others.
    void rollback();

private:
    std::vector<std::vector<Step>> m_levels;
    bool m_rollingBack = false;
};
