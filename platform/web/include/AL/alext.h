#pragma once
// The OpenAL extension names the mix uses (desktop/audio/al_mix.cpp), for the
// browser build: Emscripten's OpenAL has no alext.h. It has the float32 format,
// which the mix needs; the loopback device and the resampler choice it asks for
// at run time and does without, as on a desktop OpenAL without them.

#include <AL/al.h>
#include <AL/alc.h>

// AL_EXT_float32
#define AL_FORMAT_MONO_FLOAT32 0x10010

// ALC_SOFT_loopback
#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_FLOAT_SOFT 0x1406
#define ALC_STEREO_SOFT 0x1501
typedef ALCdevice* (*LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar* name);
typedef void (*LPALCRENDERSAMPLESSOFT)(ALCdevice* device, ALCvoid* buffer, ALCsizei samples);

// ALC_SOFT_HRTF, ALC_SOFT_output_limiter
#define ALC_HRTF_SOFT 0x1992
#define ALC_OUTPUT_LIMITER_SOFT 0x199A

// AL_SOFT_source_resampler
#define AL_NUM_RESAMPLERS_SOFT 0x1210
#define AL_SOURCE_RESAMPLER_SOFT 0x1212
#define AL_RESAMPLER_NAME_SOFT 0x1213
typedef const ALchar* (*LPALGETSTRINGISOFT)(ALenum pname, ALsizei index);
