// Headers that nearly every test program includes, compiled once for all of them.
#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>
