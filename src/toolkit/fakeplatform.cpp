#include "toolkit/fakeplatform.h"
