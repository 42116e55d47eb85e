#pragma once
// The grades folder: where the grade and progress files of a lesson are written. A
// folder given as a full path (a Windows name with a drive, or a path from the root) is
// created with every missing folder above it before anything is written there.
#include "platform/paths/PathMapper.h"

#include <QString>

// CriaPastasNota: when the folder is a full path and does not exist, creates it and the
// missing folders above it, outermost first. A relative or remote name creates nothing.
// Failures are passed over. True when the folder exists afterwards.
bool CriaPastasNota(const QString& pasta, const paths::PathMapper& mapa);
