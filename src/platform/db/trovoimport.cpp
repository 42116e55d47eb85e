// trovoimport: reads an Access file into a database of the engine for the player, in a
// process of its own (platform/db/JetImport.h). The player starts it; it is no tool for users.
#include "platform/db/JetImport.h"

int main(int argc, char** argv) { db::importProgramMain(argc, argv); }
