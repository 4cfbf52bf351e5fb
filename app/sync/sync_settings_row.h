#pragma once

class HomePageState;
class QWidget;

// The settings' "同步文件夹" row: the folder and this machine's name, "选择文件夹…" (the file
// chooser), "关闭同步", and the status line under them; it follows the controller by itself.
QWidget* buildSyncFolderRow(HomePageState* state, QWidget* parent);
