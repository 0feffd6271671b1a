#include "introanimation.h"

#include "drillstate.h"
#include "form.h"
#include "guarded.h"

IntroAnimation::IntroAnimation(Form &form, DrillState &state)
    : m_form(form)
    , m_state(state)
{
}

// Each frame replaces the one before. The last frame is shown and hidden again in the same
// tick, together with the stage, so the ball is last seen in frame 10.
void IntroAnimation::tick()
{
    const int frame = m_state.introFrame;
    if (frame < FrameCount) {
        m_form.show(Control::Picture8, frame);
        if (frame >= 1)
            m_form.hide(Control::Picture8, frame - 1);
        Guarded::add(m_state.introFrame, 1);
    }
    if (m_state.introFrame >= FrameCount) {
        m_form.hide(Control::Picture8, FrameCount - 1);
        m_form.hide(Control::Picture7);
    }
}
