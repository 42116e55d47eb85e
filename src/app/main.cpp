// trovoview: the player. It plays the project of its folder (the folder of this program,
// or the folder named by the environment variable TROVO_PASTA).
#include "app/Executa.h"
#include "platform/media/MotorMidia.h"

int main(int argc, char** argv) { media::terminaProcesso(executaPlayer(argc, argv)); }
