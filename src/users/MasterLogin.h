#pragma once

// Asks for the master password, which lets the file maintenance tools run
// while nobody is logged in. The ui shows the "Master Login" prompt; tests
// give scripted answers.
class MasterLogin
{
public:
    enum class Answer
    {
        Cancelled,
        Wrong,
        Right
    };

    virtual ~MasterLogin() = default;
    virtual Answer ask() = 0;
};
