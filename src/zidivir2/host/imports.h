// The operations this library imports from the host product's support
// libraries.
#pragma once

#include "dodored2/dodored2.h"
#include "duvavod2/duvavod2.h"
#include "ruzidu2/ruzidu2.h"
#include "zazevor2/zazevor2.h"
