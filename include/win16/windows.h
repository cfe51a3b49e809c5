// The Win16 runtime as a Windows 3.1 program sees it.
#pragma once

#include "win16/types.h"
#include "win16/memory.h"
#include "win16/files.h"
#include "win16/text.h"
#include "win16/module.h"
#include "win16/user.h"
