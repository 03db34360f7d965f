#pragma once

// The few Windows types that public headers name, declared as <windows.h> declares them.

struct HINSTANCE__;
struct HWND__;
struct tagMSG;

using HANDLE = void *;
using HINSTANCE = HINSTANCE__ *;
using HWND = HWND__ *;
using MSG = tagMSG;
