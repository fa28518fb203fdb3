// Qt headers compiled once for the program core's sources.
#pragma once
#include <QApplication>
#include <QString>
#include <QWidget>
