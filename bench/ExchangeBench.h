#pragma once

#include <QString>

#include <functional>

class Database;

// Times writing one whole program to an export file and reading that file
// back as a new program (inside a transaction that is then taken back, so the
// file stays as it was), each against a plain SQLite read of the program's
// rows.
void MeasureProgramExchange(
    Database &db, int programID,
    const std::function<double(const std::function<void()> &, const std::function<void()> &)> &time,
    const std::function<void(const char *, double, double, const QString &)> &print);
