#pragma once
// The pictures the demo draws itself, and their encoding as files.
#include <QByteArray>
#include <QImage>
#include <QList>

#include <utility>
#include <vector>

QImage desenhaFundo();
QImage desenhaCasa();
QImage desenhaEstrela();
QImage desenhaBola(int n);
QImage desenhaFlor();
QImage desenhaFaceMemoria(int n);
QImage desenhaCoringaMemoria();
QImage desenhaVersoMemoria();
QImage desenhaMesaMemoria();
// The rotating pictures' shapes: 0 circle, 1 triangle, 2 square.
QImage desenhaFormaGira(int forma);
// The linking shapes, in colour or as outlines.
QImage desenhaFormaLiga(int forma, bool colorida);
// The animated picture's palette and frames.
std::pair<QList<QRgb>, std::vector<QImage>> desenhaPisca();

// The picture as the bytes of a file of the format ("PNG", "BMP").
QByteArray codificaFigura(const QImage& imagem, const char* formato);
QByteArray emPng(const QImage& imagem);
