#pragma once

#include "commands/GroupCommandSteps.h"

class CommandWindow;
class ComponentClass;

// Deletes a ranking template with every athlete's reading of it, as one
// transaction. Administrators only; a template that athletes hold asks twice.
void DeleteComponent(CommandWindow &window, ComponentClass &component,
                     GroupCommandSteps::DeleteOptions options = {});
