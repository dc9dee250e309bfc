#pragma once
// OpenGL 3.3 core entry points. Mesa's libGL exports every core function, so the
// renderer links them directly instead of going through a loader.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
