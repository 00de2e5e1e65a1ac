#pragma once

class TeamClass;

// Times rendering every report template of the team's sport for each of the
// team's athletes into print documents and saving them as PDF files, and
// prints the figures with their ratio to the read of the team's History
// (historyReadMs).
void MeasureReportRendering(TeamClass &team, double historyReadMs);
