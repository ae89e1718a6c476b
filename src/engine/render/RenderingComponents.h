#pragma once
// Registers the template factories of the sprite, camera and animation components:
//
//   <component type="SpriteRenderer" sheet="Sprite Sheets/items" sprite="Cell5" color="1,1,1,0.5"
//              sortingLayer="Items" order="0" flipX="false" flipY="false" enabled="true"/>
//   <component type="Animator" controller="Animations/Hero" state="WarriorIdleEast" enabled="true"/>
//   <component type="Camera" size="4.6875" background="#101018" rect="0,0,1,1" depth="0"
//              pixelsPerUnit="16" enabled="true"/>
//
// A sprite (or sheet, or controller) that cannot be found is logged; the component is made anyway.
namespace engine {

void RegisterRenderingComponents();

} // namespace engine
