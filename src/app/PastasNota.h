#pragma once
// The grades folder: where the grade and progress files of a lesson are written. A
// folder given as a full path (a Windows name with a drive, or a path from the root) is
// created with every missing folder above it before anything is written there. A folder
// the lesson names is made only below the grades root (see PathMapper::gradesFolder); the
// one the user chose for the run (on the command line, in the identification window) is
// made where he said.
#include "platform/paths/PathMapper.h"

#include <QString>
#include <optional>

// CriaPastasNota: when the folder is a full path and does not exist, creates it and the
// missing folders above it, outermost first. A relative or remote name creates nothing,
// and so does a lesson's name that would leave the grades root. Failures are passed
// over. True when the folder exists afterwards.
bool CriaPastasNota(const QString& pasta, const paths::PathMapper& mapa);

// The grades folder of a run that cannot keep the learner's work: the folder of the progress
// file `arquivoProgresso` when one is open, else the folder the project's grades path
// `pasta` names. A folder that does not exist yet is judged by the nearest one above it that
// does (the records make it); a file where it or a folder above it goes cannot be written. The folder when nothing can be written there (or the progress
// file itself cannot be written); nullopt when it can, and for a name that leads nowhere
// here (no grades path, a remote or refused name: those are said where they are used).
std::optional<QString> PastaNotasSemGravacao(const QString& pasta, const paths::PathMapper& mapa,
                                             const QString& arquivoProgresso);
