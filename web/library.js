// Browser-side functions linked into the game's module (emcc --js-library), replacing some of
// emscripten's own.
//
// WebGL answers checkFramebufferStatus only once the GPU has run every command queued before it:
// the page waits for the whole pipeline to drain. SDL's renderer asks each time it switches to a
// drawing layer, that is every frame, which made the frame wait for the last one's drawing and
// presenting (two thirds of a frame's time under software WebGL). A framebuffer's status changes
// only when something else is attached to it (SDL never re-specifies a target texture after making
// it), so the answer is asked once per framebuffer and attachment and remembered.
var LibraryMurkholdGL = {
  $murkholdBoundFramebuffer: function () {
    return GLctx.getParameter(0x8CA6 /* FRAMEBUFFER_BINDING: the page's own state, no wait */);
  },

  glFramebufferTexture2D__deps: ['$GL', '$murkholdBoundFramebuffer'],
  glFramebufferTexture2D: function (target, attachment, textarget, texture, level) {
    var object = GL.textures[texture];
    GLctx.framebufferTexture2D(target, attachment, textarget, object, level);
    var fb = murkholdBoundFramebuffer();
    if (!fb) return;
    var attached = fb.murkholdAttached || (fb.murkholdAttached = {});
    var key = attachment + ' ' + textarget + ' ' + level;
    if (attached[key] !== object) {
      attached[key] = object;
      fb.murkholdComplete = false;
    }
  },

  glFramebufferRenderbuffer__deps: ['$GL', '$murkholdBoundFramebuffer'],
  glFramebufferRenderbuffer: function (target, attachment, renderbuffertarget, renderbuffer) {
    GLctx.framebufferRenderbuffer(target, attachment, renderbuffertarget, GL.renderbuffers[renderbuffer]);
    var fb = murkholdBoundFramebuffer();
    if (fb) fb.murkholdComplete = false; // not remembered: asked again next time
  },

  glCheckFramebufferStatus__deps: ['$GL', '$murkholdBoundFramebuffer'],
  glCheckFramebufferStatus: function (target) {
    var fb = murkholdBoundFramebuffer();
    if (fb && fb.murkholdComplete) return 0x8CD5; // FRAMEBUFFER_COMPLETE
    var status = GLctx.checkFramebufferStatus(target);
    if (fb && status === 0x8CD5 && fb.murkholdAttached) fb.murkholdComplete = true;
    return status;
  },
};

// SDL finds GL functions by address under their emscripten_ names (see emscripten's gl.c).
['glFramebufferTexture2D', 'glFramebufferRenderbuffer', 'glCheckFramebufferStatus'].forEach(function (name) {
  LibraryMurkholdGL['emscripten_' + name] = LibraryMurkholdGL[name];
  LibraryMurkholdGL['emscripten_' + name + '__deps'] = LibraryMurkholdGL[name + '__deps'];
});

mergeInto(LibraryManager.library, LibraryMurkholdGL);
