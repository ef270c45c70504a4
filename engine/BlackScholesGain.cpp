#include "GainComputers.h"
