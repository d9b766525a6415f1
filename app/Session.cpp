// One run of the game.
#include "app/Session.h"
