// The notice boxes live with the question boxes; this name stays for existing includes.
#pragma once
#include "core/boxes.h"
