#pragma once

#include "assistant/AssistantPresets.h"

#include <QStringList>

#include <functional>
#include <span>

// Makes the template of each ticked preset box that the sport lacks (sportHas
// answers for the box's template name) through make, with the box's group
// name and template name. Each box is one transaction: an error in one skips
// that box and takes back what it made.
void MakeTickedPresets(std::span<const AssistantPresets::PresetBox> boxes,
                       std::span<const bool> ticked,
                       const std::function<bool(const QString &name)> &sportHas,
                       const std::function<void(const QString &group, const QString &name)> &make);

// The template names of the ticked boxes that one of the names given already
// takes, in box order: such a box is skipped by MakeTickedPresets once the
// template of that name has been made.
QStringList PresetsNamedLike(std::span<const AssistantPresets::PresetBox> boxes,
                             std::span<const bool> ticked, const QStringList &names);
