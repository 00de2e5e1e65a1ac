#pragma once

#include <QString>

class AthleteClass;

// The athlete view's frame caption: name, grade, position (only when the
// athlete has one), height and weight, four spaces apart
// ("Ann Lee    11th    Quarterback    5' 10.25\"    170.5 lbs").
QString AthleteCaption(const AthleteClass &athlete);
