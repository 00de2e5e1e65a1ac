#pragma once

#include <QList>

// The Schwartz and Malone body-weight coefficients, one row per whole pound of
// body weight: Schwartz from 90 to 365 lb, Malone from 90 to 250 lb, each
// never increasing with weight. A lift multiplied by the coefficient of the
// lifter's body weight compares lifters of different weights.
struct CoefficientRow
{
    qint16 weight = 0; // whole pounds
    float coefficient = 0;
};

// The tables, filled on first use; position p (from 0) holds 90 + p lb.
const QList<CoefficientRow> &SchwartzTable();
const QList<CoefficientRow> &MaloneTable();

// Fill the tables anew at their full size.
void InitSchwartzTable();
void InitMaloneTable();

// The coefficient of the first row whose weight is at least the body weight,
// so a fractional weight takes the next whole pound and any weight up to 90
// (0 when none was entered) the first row; above the table, the last row's.
float SchwartzCoefficient(float bodyWeight);
float MaloneCoefficient(float bodyWeight);
