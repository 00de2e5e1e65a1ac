#pragma once

#include <QCoreApplication>

#include <cstdlib>
#include <memory>

// For targets that need the model: the application object, and a fixture
// made once for the whole run.

inline void StartFuzzApplication(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
}

// The fixture is made on the first call. It is taken down at exit before the
// program-wide state it was built on, which was made after this pointer.
template <typename Fixture> Fixture &SharedFixture()
{
    static std::unique_ptr<Fixture> fixture;
    if (!fixture) {
        fixture = std::make_unique<Fixture>();
        std::atexit([] { fixture.reset(); });
    }
    return *fixture;
}

// What LLVMFuzzerInitialize does for such a target.
template <typename Fixture> int StartWithFixture(int *argc, char ***argv)
{
    StartFuzzApplication(argc, argv);
    SharedFixture<Fixture>();
    return 0;
}
