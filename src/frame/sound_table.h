// The sound table: each effect's number and its file in the se folder. Numbers 5 and 12 stay
// empty; 4 and 9 share a file. The content checks read it too.
#pragma once
#include "frame/ids.h"

struct SoundFile {
  Sound no;
  const char* file;
};

inline constexpr SoundFile kSoundTable[] = {
    {kSoundDecision, "Decision.wav"}, {kSoundSelect, "select.wav"},   {kSoundBuzzer, "Buzzer.wav"},
    {kSoundHeavyDoor, "door2.wav"},   {kSoundBlow, "Atack2.wav"},     {kSoundFootsteps, "footsteps.wav"},
    {kSoundGunshot, "guna.wav"},      {kSoundDoor, "door.wav"},       {kSoundBlow2, "Atack2.wav"},
    {kSoundWarp, "warp.wav"},         {kSoundStarter, "starter.wav"}, {kSoundChime, "chime.wav"},
    {kSoundElevator, "elevator.wav"}, {kSoundSwing, "Swing.wav"},     {kSoundFootsteps2, "FootSteps2.wav"},
    {kSoundSurprise, "surprise.wav"}, {kSoundFall, "falled.wav"},     {kSoundCrash, "crash.wav"},
    {kSoundBeam, "beam2.wav"},        {kSoundWhip, "pistolwhip.wav"}, {kSoundOpen, "open.wav"},
    {kSoundPowerUp, "powerup.wav"},   {kSoundClose, "close.wav"},     {kSoundLightsOn, "brightness.wav"},
    {kSoundShock, "shock.wav"},       {kSoundFailure, "failrue.wav"}, {kSoundFailure2, "failrue2.wav"},
    {kSoundAnger, "anger.wav"},       {kSoundVault, "vault.wav"},     {kSoundTitle, "Title.wav"},
};
