// Emscripten 3.1.6's alSourcePlayv and alSourceStopv hand the source's number
// where its state change wants the source itself, and throw; the mix starts and
// stops its sources in batches (desktop/audio/al_mix.cpp). These take the place
// of the two, with the same checks, passing the source.
mergeInto(LibraryManager.library, {
  alSourcePlayv__deps: ['$AL', '$busgameSetSourcesState'],
  alSourcePlayv: function (count, pSourceIds) {
    busgameSetSourcesState(count, pSourceIds, 0x1012 /* AL_PLAYING */);
  },
  alSourceStopv__deps: ['$AL', '$busgameSetSourcesState'],
  alSourceStopv: function (count, pSourceIds) {
    busgameSetSourcesState(count, pSourceIds, 0x1014 /* AL_STOPPED */);
  },
  $busgameSetSourcesState__deps: ['$AL'],
  $busgameSetSourcesState: function (count, pSourceIds, state) {
    if (!AL.currentCtx) return;
    if (!pSourceIds) {
      AL.currentCtx.err = 0xA003 /* AL_INVALID_VALUE */;
      return;
    }
    var sources = [];
    for (var i = 0; i < count; ++i) {
      var src = AL.currentCtx.sources[HEAP32[(pSourceIds >> 2) + i]];
      if (!src) {
        AL.currentCtx.err = 0xA001 /* AL_INVALID_NAME */;
        return;
      }
      sources.push(src);
    }
    sources.forEach(function (src) { AL.setSourceState(src, state); });
  },
});
