#include "windows/endofgame.h"

#include "windows/form1.h"

void EndOfGame(Form1 &)
{
}
