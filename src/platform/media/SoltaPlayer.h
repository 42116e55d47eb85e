#pragma once
// Letting a Qt Multimedia player go without waiting on its GStreamer pipeline: emptying a
// playing player's source (or destroying it) waits for the pipeline's state change, which
// can hold the caller up for up to a second. The caller silences and halts the player
// first; the player's owner then belongs to the application and goes a little later, once
// the pipeline has settled, when letting it go takes least.
#include <QCoreApplication>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

namespace media {

inline void soltaQuandoAssentar(QMediaPlayer* player, QObject* dono)
{
    constexpr int kAssentaMs = 1500;
    dono->setParent(QCoreApplication::instance());
    QTimer::singleShot(kAssentaMs, dono, [player, dono] {
        player->setSource(QUrl());
        dono->deleteLater();
    });
}

} // namespace media
