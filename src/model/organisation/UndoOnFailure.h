#pragma once

#include <functional>
#include <vector>

// Takes back the in-memory steps of a command (members filed, nodes added)
// when the command fails before dismiss(); the engine transaction takes back
// the rows. Steps are undone newest first.
class UndoOnFailure
{
public:
    UndoOnFailure() = default;
    UndoOnFailure(const UndoOnFailure &) = delete;
    UndoOnFailure &operator=(const UndoOnFailure &) = delete;
    ~UndoOnFailure()
    {
        if (m_dismissed)
            return;
        for (auto it = m_steps.rbegin(); it != m_steps.rend(); ++it) {
            try {
                (*it)();
            } catch (...) {
                // Undoing goes on: the command's own error is what the caller sees.
            }
        }
    }

    void add(std::function<void()> step) { m_steps.push_back(std::move(step)); }
    void dismiss() { m_dismissed = true; }

private:
    std::vector<std::function<void()>> m_steps;
    bool m_dismissed = false;
};
