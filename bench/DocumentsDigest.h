#pragma once

#include <QString>

#include <memory>
#include <vector>

class PrintDocument;

// A digest of what the documents hold: every item of every page with the
// lines of its laid-out text, and the pixels of the first and the last page
// of each drawn small, to compare the output of two builds.
QString DocumentsDigest(const std::vector<std::unique_ptr<PrintDocument>> &documents);
